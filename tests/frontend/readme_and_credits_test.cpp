// The read-me's block wipes and the credits' pages: the order of the blocks on the screen, the
// pace at which a held key turns pages, which keys turn them, and what the screens leave behind.
#include "frontend/menus/readme_and_credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/menus/menu_drawing.h"
#include "tests/fixtures/images/bitmap_font.h"
#include "tests/frontend/front_end_harness.h"

namespace {

using namespace frontendtest;

// Blocks as column and row digits, in the order the wipe takes them.
constexpr const char* kTopLeftOrder =
    "00 10 01 20 11 02 30 21 12 03 40 31 22 13 04 50 41 32 23 14 05 60 51 42 33 24 15 06 70 61 52 43 "
    "34 25 16 07 71 62 53 44 35 26 17 72 63 54 45 36 27 73 64 55 46 37 74 65 56 47 75 66 57 76 67 77";
constexpr const char* kTopRightOrder =
    "70 60 71 50 61 72 40 51 62 73 30 41 52 63 74 20 31 42 53 64 75 10 21 32 43 54 65 76 00 11 22 33 "
    "44 55 66 77 01 12 23 34 45 56 67 02 13 24 35 46 57 03 14 25 36 47 04 15 26 37 05 16 27 06 17 07";

using Order = std::vector<std::pair<int, int>>;

Order parse(const char* text)
{
    Order out;
    std::istringstream in(text);
    for (std::string b; in >> b;)
        out.emplace_back(b[0] - '0', b[1] - '0');
    return out;
}

// The same diagonals taken from the other end, each still from its top row down.
Order fromTheOtherEnd(const Order& order, bool sum)
{
    std::map<int, Order> diagonals;
    for (auto [c, r] : order)
        diagonals[sum ? c + r : c - r].emplace_back(c, r);
    Order out;
    const bool rising = order.front().first + (sum ? order.front().second : -order.front().second) <
                        order.back().first + (sum ? order.back().second : -order.back().second);
    for (auto it = diagonals.begin(); it != diagonals.end(); ++it) {
        const Order& d = rising ? std::prev(diagonals.end(), std::distance(diagonals.begin(), it) + 1)->second
                                : it->second;
        out.insert(out.end(), d.begin(), d.end());
    }
    return out;
}

Order asOrder(const std::array<WipeBlock, 64>& blocks)
{
    Order out;
    for (WipeBlock b : blocks)
        out.emplace_back(b.column, b.row);
    return out;
}

Order expectedOrder(Wipe w)
{
    switch (w) {
    case Wipe::TopLeftToBottomRight:
        return parse(kTopLeftOrder);
    case Wipe::BottomRightToTopLeft:
        return fromTheOtherEnd(parse(kTopLeftOrder), true);
    case Wipe::TopRightToBottomLeft:
        return parse(kTopRightOrder);
    case Wipe::BottomLeftToTopRight:
        return fromTheOtherEnd(parse(kTopRightOrder), false);
    }
    return {};
}

TEST(ReadMeWipes, DiagonalByDiagonalFromTheTopRowDown)
{
    const Order bottomRight = expectedOrder(Wipe::BottomRightToTopLeft);
    EXPECT_EQ(Order(bottomRight.begin(), bottomRight.begin() + 4), (Order{{7, 7}, {7, 6}, {6, 7}, {7, 5}}));
    const Order bottomLeft = expectedOrder(Wipe::BottomLeftToTopRight);
    EXPECT_EQ(Order(bottomLeft.begin(), bottomLeft.begin() + 4), (Order{{0, 7}, {0, 6}, {1, 7}, {0, 5}}));
    for (Wipe w : {Wipe::TopLeftToBottomRight, Wipe::BottomRightToTopLeft, Wipe::TopRightToBottomLeft,
                   Wipe::BottomLeftToTopRight})
        EXPECT_EQ(asOrder(wipeOrder(w)), expectedOrder(w)) << static_cast<int>(w);
}

constexpr int kReadMePages[9] = {36, 37, 38, 39, 40, 41, 42, 43, 99};
constexpr Wipe kPageWipes[9] = {Wipe::TopLeftToBottomRight, Wipe::BottomRightToTopLeft,
                                Wipe::TopRightToBottomLeft, Wipe::BottomLeftToTopRight,
                                Wipe::TopRightToBottomLeft, Wipe::TopLeftToBottomRight,
                                Wipe::BottomLeftToTopRight, Wipe::BottomRightToTopLeft,
                                Wipe::TopLeftToBottomRight};

class PageScreens : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        loadTitle();
    }
    // Ticks a screen ran for, with these taps.
    int ticksOf(State screen, std::vector<Tap> keys)
    {
        script(0, std::move(keys));
        const int start = CurTimeCount;
        EXPECT_EQ(runChain(screen, {playTitle}), std::vector<State>{screen});
        EXPECT_EQ(MainProcessPTR, playTitle);
        return CurTimeCount - start;
    }
};

TEST_F(PageScreens, ReadMeBringsEveryPageInByItsWipeOneBlockATick)
{
    std::vector<fixtures::FrontEndPicture> pages;
    for (int entry : kReadMePages)
        pages.push_back(fixtures::front_end_picture(entry));
    // For the page being wiped in: the blocks that reached the screen at each wait. A page's
    // first wait can find its tick already gone (the page before was read meanwhile), so the
    // first two blocks may arrive together.
    std::vector<std::vector<Order>> arrivals(1);
    std::vector<bool> rightPalette;
    size_t shownBlocks = 0;
    watch = [&] {
        const size_t p = arrivals.size() - 1;
        if (p >= pages.size())
            return;
        const pc::VideoFrame f = pc::video_frame();
        const auto shown = [&](int x, int y) { return f.pixels[y * 640 + x] == pages[p].pixels[y * 640 + x]; };
        Order now;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const int x = c * 80, y = r * 60;
                if (shown(x, y) && shown(x + 79, y + 59) && shown(x + 40, y + 30) && shown(x + 3, y + 57))
                    now.emplace_back(c, r);
            }
        if (now.size() == shownBlocks)
            return;
        Order fresh;
        for (auto b : now) {
            bool known = false;
            for (const Order& a : arrivals[p])
                known = known || std::find(a.begin(), a.end(), b) != a.end();
            if (!known)
                fresh.push_back(b);
        }
        arrivals[p].push_back(fresh);
        shownBlocks = now.size();
        if (shownBlocks == 64) {
            bool same = true;
            for (int i = 0; i < 768; ++i)
                same = same && f.dac[i] == pages[p].palette[i] >> 2;
            rightPalette.push_back(same);
            arrivals.emplace_back();
            shownBlocks = 0;
        }
    };
    std::vector<Tap> keys;
    for (int k = 0; k < 9; ++k)
        keys.push_back({1500 + 1000 * k, kEnter});
    ticksOf(showReadMe, keys);
    ASSERT_EQ(arrivals.size(), 10u);
    for (size_t p = 0; p < 9; ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p + 1);
        // One block a wait, in the wipe's order; blocks that arrive together are the next ones.
        const Order expected = expectedOrder(kPageWipes[p]);
        Order seen;
        for (Order group : arrivals[p]) {
            ASSERT_LE(group.size(), seen.empty() ? 2u : 1u);
            Order next(expected.begin() + seen.size(), expected.begin() + seen.size() + group.size());
            std::sort(group.begin(), group.end());
            std::sort(next.begin(), next.end());
            ASSERT_EQ(group, next) << "block " << seen.size();
            seen.insert(seen.end(), expected.begin() + seen.size(), expected.begin() + seen.size() + group.size());
        }
        EXPECT_EQ(seen.size(), 64u);
    }
    EXPECT_EQ(rightPalette, std::vector<bool>(9, true));
    // Back to the title: its background and palette, border black.
    EXPECT_EQ(screenRect(0, 0, 640, 480), fixtures::front_end_picture(54).pixels);
    const pc::VideoFrame f = pc::video_frame();
    EXPECT_EQ(std::vector<uint8_t>(f.dac, f.dac + 768), cutscenetest::flatPalette(27));
    EXPECT_EQ(f.border, 0);
}

// The text of a page on the screen, read as a person reads it: pages draw their text at twice the
// font's size on even rows and columns, so every second pixel of every second row holds the dots.
std::string readPage(const pc::VideoFrame& f, int x, int width, int ink)
{
    const int w = width / 2, h = f.height / 2;
    std::vector<uint8_t> dots(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < w; ++c)
            dots[static_cast<size_t>(y * w + c)] = f.pixels[2 * y * f.width + x + 2 * c];
    return fixtures::read_text(dots.data(), w, h, ink);
}

TEST_F(PageScreens, EveryReadMeAndCreditPageReadsAsItsText)
{
    struct Case {
        const char* name;
        State screen;
        int language;
        std::vector<int> pages;
        int x, width, ink;
    };
    const std::vector<int> readMe2 = {91, 92, 93, 94, 95, 96, 97, 98, 99};
    const Case cases[] = {
        {"read-me", showReadMe, 0, std::vector<int>(kReadMePages, kReadMePages + 9), 0, 640, fixtures::ReadMeInk},
        {"read-me, second language", showReadMe, 1, readMe2, 0, 640, fixtures::ReadMeInk},
        {"credits", creditScreen, 0, {29, 30, 31}, MENU_PICTURE_X, 500, fixtures::FrontEndInk},
        {"credits, second language", creditScreen, 1, {100, 101, 102}, MENU_PICTURE_X, 500, fixtures::FrontEndInk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Language = static_cast<char>(c.language);
        std::vector<fixtures::FrontEndPicture> pages;
        std::vector<std::string> expected, read;
        for (int entry : c.pages) {
            pages.push_back(fixtures::front_end_picture(entry));
            expected.push_back(fixtures::front_end_page_text(entry));
            ASSERT_NE(expected.back(), "");
        }
        // Each page is read once it stands whole on the screen.
        watch = [&] {
            if (read.size() == pages.size())
                return;
            const pc::VideoFrame f = pc::video_frame();
            const std::vector<uint8_t>& page = pages[read.size()].pixels;
            for (int y = 0; y < 480; ++y)
                if (!std::equal(page.begin() + y * c.width, page.begin() + (y + 1) * c.width, f.pixels + y * f.width + c.x))
                    return;
            read.push_back(readPage(f, c.x, c.width, c.ink));
        };
        std::vector<Tap> keys;
        for (size_t k = 0; k < pages.size(); ++k)
            keys.push_back({1500 + 1000 * static_cast<int>(k), kEnter});
        ticksOf(c.screen, keys);
        watch = nullptr;
        EXPECT_EQ(read, expected);
    }
}

TEST_F(PageScreens, HeldKeysTurnPagesAtThePaceOfTheirReveals)
{
    struct Case {
        const char* name;
        State screen;
        uint8_t key;
        int ticks;
    };
    // Read-me: a quick fade out, nine wipes of 64 ticks, a quick fade out and in (26 each).
    const Case cases[] = {
        {"read-me, Enter", showReadMe, kEnter, 26 + 9 * 64 + 26 + 26},
        {"credits, Enter", creditScreen, kEnter, 3 * 30},
        {"credits, Space", creditScreen, kSpace, 3 * 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ticksOf(c.screen, {{0, c.key, 60000}}), c.ticks, 1);
    }
    // Space does not turn read-me pages: the first waits for Enter, half a minute later.
    const int held = ticksOf(showReadMe, {{0, kSpace, 60000}, {30000, kEnter, 60000}});
    EXPECT_NEAR(held, 30000 / 12.5 + 8 * 64 + 52, 3);
    // The last credit page took the title background's buffer; it holds the background again.
    EXPECT_EQ(std::vector<uint8_t>(VESAScreenPTR, VESAScreenPTR + 640 * 480), fixtures::front_end_picture(54).pixels);
}

}  // namespace

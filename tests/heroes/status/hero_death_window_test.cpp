// Hero 1's death and pit runs seen in the SDL window on a private X display, at the game's own
// pace. At each moment photographed the window shows the game's picture pixel for pixel, and the
// pictures tell the story: the energy bar shorter after the hit with its loss mark rising over
// the bar's end and the portrait flinching, the six pieces flying off the bouncing body, a life
// fewer once the hero is back; the bar shortened by the pit's cost once the hero is lifted, and
// the picture shaken by the heavy landing on the plain.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/video/screen.h"
#include "platform/machine.h"
#include "platform/present/frame_view.h"
#include "tests/fixtures/dataset/stages/dataset_status.h"
#include "tests/heroes/status/death_runs.h"
#include "tests/stages/stage_window.h"

namespace {

using namespace hero_test;

// A moment of a run: the picture the game has in video memory, what the window shows of it, and
// the hero's energy and portrait as that picture drew them.
struct Moment {
  std::vector<uint8_t> pixels;  // 320 x 200 palette indices
  std::vector<uint8_t> bar;     // the bar's first layer, as loaded
  uint32_t rgb[256] = {};
  xdisplay::Screenshot shot;
  int energy = 0, face = 0, barX = 0, livesX = 0, shake = 0;

  int at(int x, int y) const { return pixels[static_cast<size_t>(y * 320 + x)]; }
  // The window's pixel in the middle of game pixel (x, y).
  uint32_t window(int x, int y) const
  {
    const pc::PictureRect r = pc::fit_picture(320, 200, shot.width, shot.height);
    return shot.at(r.x + (2 * x + 1) * r.width / 640, r.y + (2 * y + 1) * r.height / 400);
  }
  // Game pixels the window shows in another colour.
  int unlikeTheWindow() const
  {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += window(x, y) != (rgb[at(x, y)] & 0xFFFFFF);
    return n;
  }
  // Pixels of a colour in a box.
  int countIn(int colour, int x0, int y0, int x1, int y1) const
  {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) == colour;
    return n;
  }
  // How many columns of the energy bar's first layer stand from the bar's start.
  int barLength() const
  {
    int c = 0;
    while (c < EnergyBarWidth && [&] {
      for (int row = 0; row < EnergyBarRows; ++row)
        if (at(barX + c, 182 + row) != bar[static_cast<size_t>(row * EnergyBarWidth + c)]) return false;
      return true;
    }())
      ++c;
    return c;
  }
};

int changedIn(const Moment& a, const Moment& b, int x0, int y0, int x1, int y1)
{
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

class HeroRunWindow : public HeroRunOn<stagetest::StageWindowFixture> {
 protected:
  // The probes run before the frame is drawn: video memory holds the last frame, whose status
  // block shows the hero as it is now. The window is given the time to show it, then both are
  // taken.
  Moment capture()
  {
    xdisplay::run_for(80);
    Moment m;
    m.shot = photograph();
    const pc::VideoFrame frame = pc::video_frame();
    EXPECT_EQ(frame.mode, 0x13);
    if (frame.mode != 0x13 || frame.width != 320 || frame.height != 200 || frame.pixels == nullptr) {
      ADD_FAILURE() << "no stage picture: mode " << frame.mode << ", " << frame.width << " x " << frame.height;
      return m;
    }
    m.pixels.assign(frame.pixels, frame.pixels + 320 * 200);
    pc::dac_to_argb(frame.dac, m.rgb);
    m.energy = PlayerCPUPTR->Energy;
    m.face = PlayerCPUPTR->Portrait.PortraitSprite;
    m.barX = PlayerCPUPTR->EnergyBarX;
    m.bar.assign(EnergyBar, EnergyBar + EnergyBarBytes);
    m.shake = EffectViewX;
    m.livesX = PlayerCPUPTR->LivesX;
    return m;
  }
};

TEST_F(HeroRunWindow, TheDeathRunIsShownInTheWindow)
{
  Moment whole, hit, bouncing, back;
  int hitAt = 0, bounceAt = 0, standAt = 0;
  play<death_run::Step>(death_run::LastFrame, [&](PlayerCPU& h, int frame) {
    const death_run::Step step = death_run::strike(h, frame);
    if (frame == death_run::HitEvery - 1) whole = capture();
    if (step.state == 11 && hitAt == 0) hitAt = frame;
    if (hitAt != 0 && frame == hitAt + 5) hit = capture();
    if (step.state == 55 && bounceAt == 0) bounceAt = frame;
    if (bounceAt != 0 && frame == bounceAt + 4) bouncing = capture();
    if (bounceAt != 0 && step.state == 1 && standAt == 0) standAt = frame;
    if (standAt != 0 && frame == standAt + 10) {
      back = capture();
      NextStage = 3;
    }
    return step;
  }, [](int) {});
  ASSERT_GT(standAt, 0) << "the hero dies and comes back within the run";
  for (const Moment* m : {&whole, &hit, &bouncing, &back}) {
    ASSERT_GT(m->shot.width, 0);
    EXPECT_EQ(m->unlikeTheWindow(), 0) << "the window shows the game's picture";
  }
  const int barX = whole.barX, livesX = whole.livesX;
  EXPECT_EQ(whole.barLength(), whole.energy);
  EXPECT_LT(hit.energy, whole.energy);
  EXPECT_EQ(hit.barLength(), hit.energy) << "the bar drains in the window";
  EXPECT_GT(hit.countIn(fixtures::DatasetLossMarkInk, barX, 168, barX + EnergyBarWidth, 182),
            whole.countIn(fixtures::DatasetLossMarkInk, barX, 168, barX + EnergyBarWidth, 182))
      << "a loss mark rises over the bar";
  EXPECT_NE(hit.face, whole.face);
  EXPECT_GT(changedIn(whole, hit, 4, SDPositionY - 12, 40, 200), 0) << "the portrait flinches";
  for (int piece = 0; piece < 3; ++piece)
    EXPECT_GT(bouncing.countIn(fixtures::hitPieceColour(1, piece), 0, 0, 320, 175),
              whole.countIn(fixtures::hitPieceColour(1, piece), 0, 0, 320, 175))
        << "piece " << piece << " flies off the body";
  EXPECT_EQ(bouncing.barLength(), 0);
  EXPECT_GT(back.barLength(), 0) << "back with energy";
  EXPECT_GT(changedIn(whole, back, livesX - 8, CharNumY, livesX + 10, CharNumY + 14), 0)
      << "a life fewer";
}

TEST_F(HeroRunWindow, ThePitRunIsShownInTheWindow)
{
  Moment before, lifted, landed;
  int liftAt = 0, quakeAt = 0, cost = 0;
  pit_run::QuakeCounter quakes;
  play<char>(pit_run::LastFrame, [&](PlayerCPU& h, int frame) {
    if (frame == 1) pit_run::placeAtTheEdge(h);
    if (frame == pit_run::RightFrom) {
      before = capture();
      cost = h.MaxEnergy * h.FallDamageRate / 100;
    }
    if (h.CurState == 81 && liftAt == 0) liftAt = frame;
    if (liftAt != 0 && frame == liftAt + 5) lifted = capture();
    if (quakes.look() == 1 && quakeAt == 0) quakeAt = frame;
    // The shake's first jolt comes on the quake's fifth tick; the picture shows it a frame later.
    if (quakeAt != 0 && frame == quakeAt + 5) {
      landed = capture();
      NextStage = 3;
    }
    return h.CurState;
  }, [](int frame) { pit_run::steer(frame, press, release); });
  ASSERT_GT(quakeAt, 0) << "the hero is lifted out of the pit and lands heavily";
  for (const Moment* m : {&before, &lifted, &landed}) {
    ASSERT_GT(m->shot.width, 0);
    EXPECT_EQ(m->unlikeTheWindow(), 0) << "the window shows the game's picture";
  }
  EXPECT_EQ(before.barLength(), before.energy);
  EXPECT_EQ(lifted.energy, before.energy - cost);
  EXPECT_EQ(lifted.barLength(), lifted.energy) << "the pit's cost is off the bar";
  EXPECT_GT(landed.shake, 0) << "the heavy landing shakes the picture";
}

}  // namespace

#include "config/config_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/pc.h"

namespace {

// Field sizes after the card block, in file order.
constexpr size_t kCardSize = sizeof(SBInitParam);
static_assert(kCardSize + 1 + 1 + 2 + 2 + 1 + 4 + 1 == CONFIG_FILE_SIZE);

template <typename T>
void put(uint8_t*& out, T value)
{
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        *out++ = static_cast<uint8_t>(bits >> (8 * i));
}

// The fields after the card block, in file order; one list serves the writer and the reader.
template <typename Config, typename Visit>
void eachField(Config& config, Visit visit)
{
    visit(config.ReverseStereo);
    visit(config.Language);
    visit(config.SoundVolume);
    visit(config.MusicVolume);
    visit(config.FrameRate);
    visit(config.FrameCount);
    visit(config.MultiScroll);
}

template <typename T>
void get(const uint8_t*& in, T& value)
{
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(*in++) << (8 * i));
    value = static_cast<T>(bits);
}

// sscanf-style conversion of one number: leading white space, an optional sign, digits in the
// given base (and an optional 0x before hexadecimal ones). Large values saturate rather than
// overflow; the caller keeps only its field's width anyway.
bool scanNumber(const char*& s, int base, long long& value)
{
    const char* p = s;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && std::isxdigit(static_cast<unsigned char>(p[2])))
        p += 2;
    long long v = 0;
    const char* digits = p;
    for (;; ++p) {
        int d;
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isdigit(c))
            d = c - '0';
        else if (base == 16 && std::isxdigit(c))
            d = std::tolower(c) - 'a' + 10;
        else
            break;
        if (v < (1LL << 40))
            v = v * base + d;
    }
    if (p == digits)
        return false;
    value = negative ? -v : v;
    s = p;
    return true;
}

// Matches "<a>%X <i>%d <d>%d" with the given letters; returns how many numbers were converted.
int scanBlaster(const char* text, const char letters[3], long long values[3])
{
    const char* s = text;
    for (int field = 0; field < 3; ++field) {
        if (field > 0) {
            // A space in a scanf pattern matches any run of white space, including none.
            while (std::isspace(static_cast<unsigned char>(*s)))
                ++s;
        }
        if (*s != letters[field])
            return field;
        ++s;
        if (!scanNumber(s, field == 0 ? 16 : 10, values[field]))
            return field;
    }
    return 3;
}

}  // namespace

void encodeConfig(const ZindleConfig& config, uint8_t out[CONFIG_FILE_SIZE])
{
    std::memcpy(out, &config.Card, kCardSize);
    uint8_t* p = out + kCardSize;
    eachField(config, [&p](auto value) { put(p, value); });
}

size_t decodeConfig(const uint8_t* data, size_t length, ZindleConfig& config)
{
    // The file is read field by field over the values already there, so a short file changes the
    // bytes it holds and no others, even inside a field it ends in.
    uint8_t record[CONFIG_FILE_SIZE];
    encodeConfig(config, record);
    size_t used = std::min(length, CONFIG_FILE_SIZE);
    std::memcpy(record, data, used);
    std::memcpy(&config.Card, record, kCardSize);
    const uint8_t* p = record + kCardSize;
    eachField(config, [&p](auto& value) { get(p, value); });
    return used;
}

int readConfigFile(const char* dos_name, ZindleConfig& config)
{
    FILE* file = pc_fopen(dos_name, "rb");
    if (!file)
        return -1;
    // One byte more than a record tells a longer file from a whole one.
    uint8_t data[CONFIG_FILE_SIZE + 1];
    size_t length = std::fread(data, 1, sizeof data, file);
    std::fclose(file);
    decodeConfig(data, std::min(length, CONFIG_FILE_SIZE), config);
    return static_cast<int>(length);
}

bool writeConfigFile(const char* dos_name, const ZindleConfig& config)
{
    std::string path = pc_host_path(dos_name);
    if (path.empty())
        return false;
    std::string temporary = path + ".new";
    uint8_t data[CONFIG_FILE_SIZE];
    encodeConfig(config, data);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(data, 1, sizeof data, file) == sizeof data;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

ZindleConfig defaultConfig(const char* blaster)
{
    ZindleConfig config;
    config.Card.Dma = 1;
    if (blaster) {
        GetCardEnv(blaster, &config.Card.Port, &config.Card.Irq, nullptr, &config.Card.Dma, nullptr, 0);
    } else {
        config.Card.Port = 0x220;
        config.Card.Irq = 5;
        config.Card.Dma = 1;
    }
    config.ReverseStereo = 1;
    config.Language = 1;
    config.SoundVolume = 162;
    config.MusicVolume = 87;
    config.FrameRate = 1;
    config.FrameCount = 60;
    config.MultiScroll = 1;
    return config;
}

void setTestedMixing(SBInitParam& card)
{
    card.MixFreq = 44100;
    card.Channels = 16;
    card.MixMode = 1;
    card.TotalSample = 100;
}

void GetCardEnv(const char* text, uint16_t* port, uint8_t* irq, uint8_t* /*spare1*/, uint8_t* dma,
                uint8_t* /*spare2*/, int form)
{
    if (!text || form != 0)
        return;
    auto scan = [&](const char letters[3]) {
        long long values[3] = {};
        int found = scanBlaster(text, letters, values);
        if (found > 0 && port)
            *port = static_cast<uint16_t>(values[0]);
        if (found > 1 && irq)
            *irq = static_cast<uint8_t>(values[1]);
        if (found > 2 && dma)
            *dma = static_cast<uint8_t>(values[2]);
    };
    scan("AID");
    if (port && *port == 0)
        scan("aid");
}

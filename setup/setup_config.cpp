#include "setup/setup_config.h"

#include <iterator>

#include "platform/pc.h"
#include "config/config_file.h"
#include "setup/driver.h"

char e_ReverseStereo = 1;
char e_SelectLanguage = 1;
int16_t g_SoundVolume = 0;
int16_t g_MusicVolume = 0;
char g_FrameRate = 0;
int32_t g_FrameCount = 0;
char g_MultiScroll = 0;

void ResetSetupSettings()
{
    e_ReverseStereo = 1;
    e_SelectLanguage = 1;
    g_SoundVolume = 0;
    g_MusicVolume = 0;
    g_FrameRate = 0;
    g_FrameCount = 0;
    g_MultiScroll = 0;
}

static ZindleConfig currentConfig(const SBInitParam& param)
{
    ZindleConfig c;
    c.Card = param;
    c.ReverseStereo = static_cast<uint8_t>(e_ReverseStereo);
    c.Language = static_cast<uint8_t>(e_SelectLanguage);
    c.SoundVolume = g_SoundVolume;
    c.MusicVolume = g_MusicVolume;
    c.FrameRate = static_cast<uint8_t>(g_FrameRate);
    c.FrameCount = g_FrameCount;
    c.MultiScroll = static_cast<uint8_t>(g_MultiScroll);
    return c;
}

// A damaged file's settings outside their ranges: the game refuses to start on some of them, so
// they take their first-run values and the next save mends the file.
static void repair(ZindleConfig& c)
{
    constexpr int32_t kRateHz[] = {50, 60, 70, 80, 90, 100};
    constexpr int16_t kMostVolume = 192;
    if (c.ReverseStereo > 1)
        c.ReverseStereo = 1;
    if (c.Language > 1)
        c.Language = 1;
    if (c.SoundVolume < 0 || c.SoundVolume > kMostVolume)
        c.SoundVolume = 162;
    if (c.MusicVolume < 0 || c.MusicVolume > kMostVolume)
        c.MusicVolume = 87;
    if (c.FrameRate >= std::size(kRateHz)) {
        c.FrameRate = 1;
        c.FrameCount = kRateHz[1];
    }
    if (c.MultiScroll > 1)
        c.MultiScroll = 1;
}

int LoadSoundCFG(SBInitParam* param)
{
    // A short file fills what it holds; the other fields keep the program's values.
    ZindleConfig c = currentConfig(*param);
    if (readConfigFile(CONFIG_FILE_NAME, c) >= 0) {
        repair(c);
        *param = c.Card;
        e_ReverseStereo = static_cast<char>(c.ReverseStereo);
        e_SelectLanguage = static_cast<char>(c.Language);
        g_SoundVolume = c.SoundVolume;
        g_MusicVolume = c.MusicVolume;
        g_FrameRate = static_cast<char>(c.FrameRate);
        g_FrameCount = c.FrameCount;
        g_MultiScroll = static_cast<char>(c.MultiScroll);
        return 1;
    }
    // First run: the card's resources from BLASTER (or 220h, IRQ 5, DMA 1); the stereo and
    // language keep the program's start values.
    const ZindleConfig first = defaultConfig(pc_getenv("BLASTER"));
    param->Port = first.Card.Port;
    param->Irq = first.Card.Irq;
    param->Dma = first.Card.Dma;
    g_SoundVolume = first.SoundVolume;
    g_MusicVolume = first.MusicVolume;
    g_FrameRate = static_cast<char>(first.FrameRate);
    g_FrameCount = first.FrameCount;
    g_MultiScroll = static_cast<char>(first.MultiScroll);
    return 1;
}

int SaveSoundCFG(SBInitParam* param)
{
    if (!writeConfigFile(CONFIG_FILE_NAME, currentConfig(*param)))
        ErrorMsg("Can't save configration file!");
    return 1;
}

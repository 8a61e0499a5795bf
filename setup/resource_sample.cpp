// The test sample is the one resource that goes to the sound library.
#include "setup/driver.h"
#include "setup/resources.h"
#include "sound/sound.h"

int16_t FPloadSample(const char* name, int entry)
{
    FILE* f = openResourceEntry(name, entry, nullptr);
    if (!f)
        ErrorMsg("Cannot open %s Wave file!", name);
    int16_t slot = SBLoadSampleFp(f);
    std::fclose(f);
    return slot;
}

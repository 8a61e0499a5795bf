// The sound setup program: the machine comes up, then the setup's own driver runs.
#include "platform/pc.h"
#include "setup/driver.h"

int main(int argc, char** argv)
{
    pc_startup(argc, argv);
    return RunSetup();
}

// The two services of a stage loop that only draw: the loading picture and the quit prompt.
#pragma once

// One of the four loading pictures with its palette, on border colour 104.
void showNowLoading();
// The quit prompt of a paused stage; blocks until answered: 1 quit, 0 go on.
char displayExitYESNO();

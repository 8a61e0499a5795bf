// How the loaders stop on a data file that did not open.
#pragma once

// Ends the program for `fileName`, which did not open (errno as the open left it). A file that is
// not there gets `missingFormat` (a message taking the name); one that is there but cannot be
// read (its permissions, a directory of its name) is told apart, "<name> cannot be read: <reason>"
// and `end`, since the user has something else to mend.
[[noreturn]] void cannotOpen(const char* fileName, const char* missingFormat, const char* end);

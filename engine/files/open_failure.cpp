/*
 * Splits a failed open by errno: ENOENT takes the caller's message, anything else the system's
 * reason.
 */
#include "engine/files/open_failure.h"

#include <cerrno>
#include <cstring>

#include "engine/system/fatal.h"

void cannotOpen(const char* fileName, const char* missingFormat, const char* end)
{
    if (errno != ENOENT)
        fatalError("\n%s cannot be read: %s%s", fileName, std::strerror(errno), end);
    fatalError(missingFormat, fileName);
}

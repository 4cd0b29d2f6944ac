/*
 * Resolves which System the program uses and derives the two working folders from the cache
 * folder; os() falls back to one static PosixSystem.
 */
#include "platform/System.h"

#include "platform/PosixSystem.h"
#include "platform/PrivateFolder.h"

#include <cstring>

namespace {
System *current = nullptr;
}

QString SysResult::why() const { return QString::fromLocal8Bit(std::strerror(error)); }

QString System::stagingFolder() { return cacheFolder() + QStringLiteral("/tmp"); }

QString System::dataFolder() { return cacheFolder() + QStringLiteral("/data"); }

QString System::makeWorkingFolders()
{
    return PrivateFolder::makeWithin(cacheFolder(), {QStringLiteral("tmp"), QStringLiteral("data")});
}

System &os()
{
    // This is also null after setSystem(nullptr), so the next call puts back the same static
    // PosixSystem.
    if (!current) {
        static PosixSystem real;
        current = &real;
    }
    return *current;
}

System *setSystem(System *replacement)
{
    System *previous = current;
    current = replacement;
    return previous;
}

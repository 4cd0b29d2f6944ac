#pragma once
// One instance for one set of working folders: a kernel lock on a file
// beside them, so two sessions of one user (another runtime folder, su,
// ssh, cron, or a second machine on the same network home) never share them.

#include "platform/UniqueFd.h"

namespace InstanceLock {

// Takes the lock on `morvane-converter.lock` in the open private folder
// `folder`, without ever waiting. The held descriptor, or an invalid one:
// then `heldByAnother` tells a lock another process holds from one that
// could not be had at all.
UniqueFd take(int folder, bool &heldByAnother);

} // namespace InstanceLock

#pragma once
// Waits in the X tests for what a loaded machine only delays: a window
// showing, a press arriving, a window standing where it was moved. Each
// ends as soon as its condition holds, so the long limit costs nothing when
// all is well; only a condition that never comes reaches it.

#include <QTest>
#include <QWidget>

namespace WaitLong {

inline constexpr int LimitMs = 30000;

[[nodiscard]] inline bool exposed(QWidget *window) { return QTest::qWaitForWindowExposed(window, LimitMs); }

template <typename Condition> [[nodiscard]] bool until(Condition condition)
{
    return QTest::qWaitFor(condition, LimitMs);
}

} // namespace WaitLong

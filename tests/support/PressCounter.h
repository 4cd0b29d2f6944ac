#pragma once
// Counts the presses that land anywhere in one top-level window (the
// window itself or any of its controls).

#include <QApplication>
#include <QEvent>
#include <QWidget>

class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window_)
            ++presses;
        return false;
    }

private:
    QWidget *window_;
};

// A key pressed and released on a widget, as the keyboard sends it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
  // Each event at its own moment, as the keyboard's are: the layer reads an event once.
  static quint64 sTime = 0;
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, modifiers, text);
    event.setTimestamp(++sTime);
    QApplication::sendEvent(widget, &event);
  }
}

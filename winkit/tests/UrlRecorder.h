// Stands in for the desktop's handlers of web, file and other addresses, so tests open
// nothing for real; keeps every address it was asked to open.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlRecorder : public QObject {
  Q_OBJECT

public:
  UrlRecorder();
  ~UrlRecorder() override;

  QStringList mOpened;

public slots:
  void Open(const QUrl& url);
};

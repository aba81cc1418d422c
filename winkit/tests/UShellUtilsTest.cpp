#include "UShellUtils.h"

#include "../../platform/win/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace {

// Stands in for the desktop's handlers, so nothing is really opened.
class UrlRecorder : public QObject {
  Q_OBJECT

public:
  UrlRecorder()
  {
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~UrlRecorder() override
  {
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
      QDesktopServices::unsetUrlHandler(scheme);
  }

  QStringList mOpened;

public slots:
  void Open(const QUrl& url) { mOpened << url.toString(); }
};

TEST(UShellUtilsTest, OnlyWebAddressesAndExistingPathsAreOpened)
{
  UrlRecorder desktop;
  TempFolder folder;
  folder.WriteFile("show.ptv", "x");
  std::string file = folder.Path("show.ptv");
  const char* ignored[] = {
    "ftp://example.org/file",       "javascript:alert(1)",      "mailto:someone@example.org",
    "rm -rf /",                     "xterm -e sh",              "file:///etc/passwd",
    "http://",                      "",                         "/no/such/file.ptv",
  };
  for (const char* target : ignored)
    UShellUtils::Open(target);
  UShellUtils::Open(nullptr);
  EXPECT_TRUE(desktop.mOpened.isEmpty()) << desktop.mOpened.join(", ").toStdString();

  UShellUtils::Open("http://example.org/pictavo");
  UShellUtils::Open("HTTPS://example.org/a?b=c");
  UShellUtils::Open(file.c_str());
  UShellUtils::Open(folder.Path().c_str());
  EXPECT_EQ(desktop.mOpened, QStringList({"http://example.org/pictavo", "https://example.org/a?b=c",
                                          QUrl::fromLocalFile(QString::fromStdString(file)).toString(),
                                          QUrl::fromLocalFile(QString::fromStdString(folder.Path())).toString()}));
}

} // namespace

#include "UShellUtilsTest.moc"

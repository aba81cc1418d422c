/*
 * Checks that UShellUtils::Open passes web addresses and existing paths to the desktop and drops
 * other targets, with a UrlRecorder catching what would be opened.
 */
#include "UShellUtils.h"

#include "TempFolder.h"
#include "UrlRecorder.h"

#include <gtest/gtest.h>

namespace {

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
  // QUrl lowercases the scheme, so HTTPS is recorded as https; the file and the folder arrive as
  // file URLs, in call order.
  EXPECT_EQ(desktop.mOpened, QStringList({"http://example.org/pictavo", "https://example.org/a?b=c",
                                          QUrl::fromLocalFile(QString::fromStdString(file)).toString(),
                                          QUrl::fromLocalFile(QString::fromStdString(folder.Path())).toString()}));
}

} // namespace

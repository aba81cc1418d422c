/*
 * Routes a fixed set of URL schemes to one object for as long as it lives.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

namespace {

const char* const kSchemes[] = {"http", "https", "file", "ftp", "javascript", "mailto"};

} // namespace

UrlRecorder::UrlRecorder()
{
  // Qt looks the slot up by name at run time, so renaming Open would still compile.
  for (const char* scheme : kSchemes)
    QDesktopServices::setUrlHandler(scheme, this, "Open");
}

UrlRecorder::~UrlRecorder()
{
  for (const char* scheme : kSchemes)
    QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::Open(const QUrl& url)
{
  mOpened << url.toString();
}

// Writes paragraphs of formatted runs as RTF: a font table of every face and character set
// used, \pard with \qc or \qr per paragraph, the changes of \f, \fs, \b, \i and \ul between
// runs, \par for each paragraph mark, Western characters as bytes (\'hh above 0x7F) and the
// others as \u with a '?' for readers that do not know it.
#pragma once

#include "RtfText.h"

#include <QByteArray>

class RtfWriter {
public:
  static QByteArray Write(const RtfText& text);
};

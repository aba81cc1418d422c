// Formatted text as the rich edit control streams it: paragraphs of runs that share one
// character format. The RTF reader makes it from bytes, the RTF writer bytes from it.
#pragma once

#include <QString>
#include <vector>

struct RtfCharFormat {
  QString face;  // empty: the control's default face
  int charSet = 0;
  int twips = 240;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
  QString text;  // a line break inside the paragraph is U+2028, a tab '\t'
  RtfCharFormat format;

  bool operator==(const RtfRun&) const = default;
};

enum class RtfAlignment { kLeft, kCenter, kRight };

struct RtfParagraph {
  std::vector<RtfRun> runs;
  RtfAlignment alignment = RtfAlignment::kLeft;
  // The format at the paragraph mark, which text typed into an empty paragraph takes.
  RtfCharFormat mark;
  // Ended by a paragraph mark; the last paragraph of a stream may run to its end without one.
  bool closed = false;

  bool operator==(const RtfParagraph&) const = default;
};

using RtfText = std::vector<RtfParagraph>;

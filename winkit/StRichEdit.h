// Keeps the rich edit control available while it lives; one must exist before the first
// rich-text pane is made.
#pragma once

class StRichEdit {
public:
  StRichEdit();
  StRichEdit(const StRichEdit&) = delete;
  StRichEdit& operator=(const StRichEdit&) = delete;
  ~StRichEdit() = default;
};

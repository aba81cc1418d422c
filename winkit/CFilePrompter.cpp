/*
 * Collects filters and a default name, turns them into the settings of the system's box, and
 * appends what the user picks to the selections. Filters and default name must be set before a
 * prompt, because its texts are built from them when it opens. The save prompt reads its answer
 * from a fixed buffer, the open prompt from a list of paths. Both end in Select, which also stores
 * the chosen filter's index when there is a memory.
 */
#include "CFilePrompter.h"

#include "UFileUtils.h"
#include "afx.h"

#include <cstring>

namespace {

HWND MainWindow()
{
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

} // namespace

CFilePrompter::CFilePrompter(CRegistry* filterMemory) : mFilterMemory(filterMemory)
{
}

void CFilePrompter::AddFilter(const char* pattern, const char* description)
{
  CString text(pattern);
  if (text.IsEmpty() || text[0] != '*')
    text = "*." + text;
  mFilters.push_back({text, CString(description)});
}

CString CFilePrompter::GetFile(int index, CString& extension)
{
  // An index out of range also clears the caller's extension, so no value from an earlier call is
  // left in it.
  if (index < 0 || index >= GetSelectedCount()) {
    extension.Empty();
    return CString();
  }
  extension = mSelections[size_t(index)].extension;
  return mSelections[size_t(index)].path;
}

// Description, zero, pattern, zero for each filter, and one more zero to end the list.
std::string CFilePrompter::FilterText(bool withAllFiles) const
{
  std::string text;
  for (const SFilter& filter : mFilters) {
    // The zeros are added as single characters, because a zero inside a C string literal would end
    // the text there.
    text += filter.description.Str() + '\0' + filter.pattern.Str() + '\0';
  }
  if (withAllFiles)
    text += std::string("All Files") + '\0' + "*.*" + '\0';
  return text + '\0';
}

// The extension of the first filter's first pattern ("*.ptv" gives "ptv"); none for a
// pattern without one, such as "*.*".
CString CFilePrompter::DefaultExtension() const
{
  if (mFilters.empty())
    return CString();
  CString pattern = mFilters.front().pattern.SpanExcluding(";");
  // The last dot counts: "*.tar.gz;*.zip" is first cut to "*.tar.gz" and then gives "gz".
  int dot = pattern.ReverseFind('.');
  CString extension = dot < 0 ? CString() : pattern.Mid(dot + 1);
  return extension.FindOneOf("*?") >= 0 ? CString() : extension;
}

void CFilePrompter::Select(const std::vector<std::string>& paths, DWORD filterIndex)
{
  for (const std::string& path : paths)
    mSelections.push_back({CString(path), CString(UFileUtils::GetFileExtension(path.c_str()))});
  // The index counts from 1, as the box counts its filters, which is why the prompts read it back
  // with 1 as the default.
  if (mFilterMemory)
    mFilterMemory->SetValue(filterIndex);
}

bool CFilePrompter::PromptSaveAs()
{
  // The box keeps bare pointers into these locals, so they must live until the call returns.
  std::string filters = FilterText(false);
  CString extension = DefaultExtension();
  char file[MAX_PATH] = {0};
  OPENFILENAME box{};
  box.lStructSize = sizeof box;
  box.hwndOwner = MainWindow();
  box.lpstrTitle = "Save File";
  box.lpstrFile = file;
  box.nMaxFile = MAX_PATH;
  box.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER;
  if (!mFilters.empty()) {
    box.lpstrFilter = filters.c_str();
    box.lpstrDefExt = extension.IsEmpty() ? nullptr : static_cast<const char*>(extension);
    box.nFilterIndex = mFilterMemory ? DWORD(mFilterMemory->GetValue(1)) : 1;
    // One character less than the buffer, so the last zero of the zero-filled array stays and ends
    // even a name that was cut.
    std::strncpy(file, mDefault, MAX_PATH - 1);
  }
  if (!GetSaveFileName(&box))
    return false;
  Select({std::string(file)}, box.nFilterIndex);
  return true;
}

// The box answers through the layer's prompt directly, so a selection of any size comes
// back whole rather than through a buffer of fixed size.
bool CFilePrompter::PromptOpen(bool multiple)
{
  std::string filters = FilterText(true);
  CString extension = DefaultExtension();
  char file[MAX_PATH] = {0};
  OPENFILENAME box{};
  box.lStructSize = sizeof box;
  box.hwndOwner = MainWindow();
  box.lpstrTitle = "Open File";
  box.lpstrFilter = filters.c_str();
  box.lpstrFile = file;
  box.nMaxFile = MAX_PATH;
  box.nFilterIndex = 1;
  box.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER |
              (multiple ? OFN_ALLOWMULTISELECT : 0);
  if (!mFilters.empty()) {
    box.lpstrDefExt = extension.IsEmpty() ? nullptr : static_cast<const char*>(extension);
    box.nFilterIndex = mFilterMemory ? DWORD(mFilterMemory->GetValue(1)) : 1;
    std::strncpy(file, mDefault, MAX_PATH - 1);
  }
  QZPROMPT prompt{QZPROMPT_OPENFILE, box.hwndOwner, box.lpstrTitle, box.lpstrFile, 0, &box, {}, box.nFilterIndex};
  // A prompt that succeeds without any path counts as cancelled, and neither the selections nor
  // the filter memory change.
  if (!QzPrompt(&prompt) || prompt.paths.empty())
    return false;
  // A reported index of 0 names no filter, so the index the box was opened with is stored instead.
  Select(prompt.paths, prompt.filterIndex ? prompt.filterIndex : box.nFilterIndex);
  return true;
}

// Imports one folder into the slide list of a shown window, as a drop of the folder does,
// and prints the slides added and the seconds the import took (the folder scan included).
//   qzmediaui_import_bench FOLDER
#include "CBitmapFileListControl.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QzEnsureApplication();
  CWnd window;
  CBitmapFileListControl list;
  CSlideShow show;
  if (!window.CreateEx(0, nullptr, "Slides", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr) ||
      !list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 600, 400), &window, 1000))
    return 1;
  list.SetObject(&show);

  auto start = std::chrono::steady_clock::now();
  CDirectoryPath folder;
  folder.SetFilePath(CString(argv[1]) + "/");
  folder.Populate();
  CPointerList rejected;
  list.ImportPath(&folder, &rejected);
  std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

  std::printf("%d %d %.3f\n", show.GetSlideCount(), rejected.GetItemCount(), seconds.count());
  list.SetObject(nullptr);
  list.DestroyWindow();
  window.DestroyWindow();
  return show.GetSlideCount() > 0 ? 0 : 1;
}

// The program's entry and its one application object.
#include "CPictavoApp.h"

CPictavoApp theApp;

int main(int argc, char** argv)
{
  return AfxWinMain(argc, argv);
}

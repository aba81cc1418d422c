/*
 * Checks resource lookup across registered modules and the building of menus from templates. The
 * first test registers two modules with overlapping ids and removes them again, so the chain is
 * left as it was found. The second builds a menu from kMenu and queries it by position and by
 * command.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A flat list in depth-first order: MF_POPUP opens a submenu whose items follow, and MF_END marks
// the last item of a level. So "Save" closes File, "Help" is the last at the top, and "About"
// closes Help.
const MENUITEMTEMPLATE kMenu[] = {
    {MF_POPUP, 0, "File"},     {MF_STRING, 57600, "New"},   {MF_STRING, 57601, "Open..."},
    {MF_SEPARATOR, 0, nullptr}, {MF_STRING | MF_END, 57603, "Save"}, {MF_POPUP | MF_END, 0, "Help"},
    {MF_STRING | MF_END, 57664, "About"},
};

TEST(ResourceChain, TheModuleRegisteredLastComesFirst)
{
  static const QZRESOURCE library[] = {{RT_STRING, 1, "library one", 0}, {RT_STRING, 2, "library two", 0}};
  static const QZRESOURCE program[] = {{RT_STRING, 1, "program one", 0}, {RT_MENU, 5, kMenu, 0}};
  HINSTANCE libraryModule = QzRegisterResources("library", library, 2);
  HINSTANCE programModule = QzRegisterResources("program", program, 2);
  char text[32];
  EXPECT_EQ(LoadString(nullptr, 1, text, sizeof(text)), 11);
  EXPECT_STREQ(text, "program one");
  // The program has no string 2, so the search goes on to the library.
  EXPECT_EQ(LoadString(nullptr, 2, text, sizeof(text)), 11);
  EXPECT_STREQ(text, "library two");
  // Naming a module skips the chain, so the program's string 1 does not hide this one.
  EXPECT_EQ(LoadString(libraryModule, 1, text, sizeof(text)), 11);
  EXPECT_STREQ(text, "library one");
  EXPECT_EQ(LoadString(nullptr, 3, text, sizeof(text)), 0);
  // Five bytes hold four letters and the zero.
  EXPECT_EQ(LoadString(nullptr, 1, text, 5), 4);
  EXPECT_STREQ(text, "prog");
  EXPECT_EQ(QzFindResourceModule(MAKEINTRESOURCE(5), RT_MENU), programModule);
  EXPECT_EQ(QzGetResourceModule("library"), libraryModule);
  QzUnregisterResources(programModule);
  EXPECT_EQ(LoadString(nullptr, 1, text, sizeof(text)), 11);
  EXPECT_STREQ(text, "library one");
  QzUnregisterResources(libraryModule);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(1), RT_STRING), nullptr);
}

TEST(Menus, TemplatesBuildNestedMenus)
{
  HMENU menu = LoadMenuIndirect(kMenu);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 1), 57601u);
  // The separator has the id 0.
  EXPECT_EQ(GetMenuItemID(file, 2), 0u);
  char text[16];
  // A search by command also looks into submenus: "Save" is inside File, not in the top menu.
  GetMenuString(menu, 57603, text, sizeof(text), MF_BYCOMMAND);
  EXPECT_STREQ(text, "Save");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 0), 57664u);
  // Returns the state before the change, hence enabled, and -1 for an unknown id.
  EXPECT_EQ(EnableMenuItem(menu, 57600, MF_GRAYED), UINT(MF_ENABLED));
  EXPECT_EQ(GetMenuState(menu, 57600, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, 12345, MF_GRAYED), UINT(-1));
  DestroyMenu(menu);
}

}  // namespace

#include "win_atom.h"
#include "win_clipboard.h"

UINT RegisterClipboardFormat(LPCSTR name)
{
  if (!name || !*name)
    return 0;
  // Registered formats share the string atoms' numbers.
  ATOM atom = GlobalAddAtom(name);
  return atom >= 0xC000 ? atom : 0;
}

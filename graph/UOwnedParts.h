// Parts that an engine object owns: each leaves the graph before it is deleted.
#pragma once

namespace UOwnedParts {

// Releases and deletes the part when there is one and clears the pointer.
template <class TPart>
void ReleaseAndDelete(TPart*& part)
{
  if (!part)
    return;
  part->Release();
  delete part;
  part = nullptr;
}

} // namespace UOwnedParts

// A listener that records the change codes it hears, with their senders, in order.
#pragma once

#include "CBroadcaster.h"
#include "CListener.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A four-character code as its text, so that failures read 'iink' rather than a number.
inline std::string CodeText(long code)
{
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
    text += static_cast<char>((code >> shift) & 0xFF);
  return text;
}

class CChangeRecorder : public CListener {
public:
  struct SChange {
    std::string code;
    CBroadcaster* sender;
    long a;
    long b;
  };

  CChangeRecorder() = default;
  explicit CChangeRecorder(std::initializer_list<CBroadcaster*> senders)
  {
    for (CBroadcaster* sender : senders)
      sender->AddListener(this);
  }

  bool Respond(long what, CBroadcaster* sender, long a, long b) override
  {
    mChanges.push_back({CodeText(what), sender, a, b});
    return false;
  }

  std::vector<std::string> Codes() const
  {
    std::vector<std::string> codes;
    for (const SChange& change : mChanges)
      codes.push_back(change.code);
    return codes;
  }
  std::vector<std::pair<std::string, CBroadcaster*>> Sequence() const
  {
    std::vector<std::pair<std::string, CBroadcaster*>> sequence;
    for (const SChange& change : mChanges)
      sequence.emplace_back(change.code, change.sender);
    return sequence;
  }
  void Clear() { mChanges.clear(); }

  std::vector<SChange> mChanges;
};

using Codes = std::vector<std::string>;

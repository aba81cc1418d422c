// The movie session a movie reader works in: entered when made, left when destroyed.
#pragma once

#include "Movies.h"

class CQuickTimeSession {
public:
  CQuickTimeSession();
  ~CQuickTimeSession();
  CQuickTimeSession(const CQuickTimeSession&) = delete;
  CQuickTimeSession& operator=(const CQuickTimeSession&) = delete;

  bool IsEntered() const { return mEntered; }

private:
  bool mEntered = false;
};

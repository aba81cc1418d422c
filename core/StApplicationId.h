// One process-wide number; the first instance made is the registered one.
#pragma once

class StApplicationId {
public:
  StApplicationId();
  StApplicationId(const StApplicationId&) = delete;
  StApplicationId& operator=(const StApplicationId&) = delete;
  ~StApplicationId();

  void SetId(unsigned long id) { mId = id; }
  unsigned long GetId() const { return mId; }

  static StApplicationId* sId;

private:
  unsigned long mId = 0;
};

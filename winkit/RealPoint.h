// A point in scaled drawing units, converted to and from window points.
#pragma once

struct RealPoint {
  double x;
  double y;
};

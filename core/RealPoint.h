// A point in scaled drawing units (a canvas), converted to and from window points by a
// scale and an origin per axis.
#pragma once

struct RealPoint {
  double x;
  double y;
};

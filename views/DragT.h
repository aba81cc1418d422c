// The kind of a drag on a node canvas; derived indicators define kinds of their own.
#pragma once

enum DragT { dragNone = 0 };

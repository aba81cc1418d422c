// OLE controls: the picture object and its loader.
#pragma once

#include "objbase.h"
#include "com_picture.h"

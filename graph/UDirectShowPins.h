// Pins of a DirectShow filter found by direction and media type or by name.
#pragma once

#include "streams.h"

// The first pin of the direction, in the filter's order, that offers the type; with a
// reference, or NULL. Both GUIDs GUID_NULL: the first pin that is not connected.
IPin* FindPinByType(IBaseFilter* filter, bool input, GUID major, GUID sub);
// The first pin of the direction whose name contains the text (case-sensitive).
IPin* FindPinByName(IBaseFilter* filter, bool input, const char* text);
// Whether the unconnected pin offers a type it accepts of the major type (GUID_NULL: any)
// and sub type (GUID_NULL: any); the matching type goes to found, for the caller to free.
bool PinOffersType(IPin* pin, GUID major, GUID sub, AM_MEDIA_TYPE** found);
// BI_RGB, BI_BITFIELDS, YUY2, YVYU, UYVY or YV12.
bool IsUncompressedVideo(const BITMAPINFOHEADER* header);

// Sample descriptions of the streams, and the sound formats they name.
#pragma once

#include "qt_sound.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

// A sound description, followed by a 'wave' extension with the codec's configuration when
// it has one; a plain sample description for other media.
std::vector<uint8_t> MakeSampleDescription(const AVCodecParameters& codec, OSType mediaType);
// The decoder of a sound format of the sample size; AV_CODEC_ID_NONE for an unknown one.
// 'NONE' is the layer's uncompressed sound.
AVCodecID SoundCodecOf(OSType format, int sampleSize);

// What a wrapper pin offers, read from the media types it enumerates: whether its video is
// uncompressed or its sound PCM, and the video and audio formats of its types.
#pragma once

class CFilterPin;

bool OffersUncompressedVideo(CFilterPin* pin);
bool OffersPcmAudio(CFilterPin* pin);
// From the first video-info type; a type without a frame time gives a rate of 0.
bool GetPinVideoFormat(CFilterPin* pin, unsigned short& width, unsigned short& height, double& frameRate,
                       double& aspectRatio);
// The type with the most bits per sample above the caller's value; earlier types win ties.
bool GetPinBestAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels,
                           unsigned short& bitsPerSample);
// Only the first type counts.
bool GetPinFirstAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels);
// Raises the caller's value to the most bits per sample among the types.
bool GetPinHighestBitsPerSample(CFilterPin* pin, unsigned short& bitsPerSample);

/*
 * Builds one ffmpeg command line from the streams that are wanted, runs it and reports whether it
 * succeeded.
 */
#include "MovieFixtures.h"

#include <cstdlib>
#include <sys/wait.h>

bool MakeMovie(const std::string& path, const SMovie& movie)
{
  std::string seconds = std::to_string(movie.seconds);
  std::string command = "ffmpeg -nostdin -v error -y";
  if (movie.videoCodec)
    command += " -f lavfi -i color=c=0xC81E1E:s=" + std::to_string(movie.width) + "x" + std::to_string(movie.height) +
               ":r=10:d=" + seconds;
  if (movie.audioCodec)
    command += " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + seconds + " -ac 2";
  // Codec options follow all the inputs, because ffmpeg applies an option to the next file named,
  // here the output.
  if (movie.videoCodec)
    command += std::string(" -c:v ") + movie.videoCodec;
  if (movie.audioCodec)
    command += std::string(" -c:a ") + movie.audioCodec;
  command += " '" + path + "'";
  int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

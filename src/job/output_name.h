#pragma once
// The name of a job's output file, derived from the input's name and the target.

#include <string>
#include <string_view>

#include "job/job_settings.h"

// The extension of the path's file name: the text after the last "." of its last
// component, with blanks and tabs right after that "." dropped; empty when the file
// name has no ".". Dots in folder names never count.
std::string FileExtensionOf(std::string_view path);

// The suffix that marks the target projection in the output's name ("-wgs", "-cas",
// "-mrso", "-rso-geo", "-cas_soldner", or "-" for any other name; letter case ignored).
std::string_view OutputSuffixFor(std::string_view targetProjection);

// The output file beside the input: the input path without the extension of its
// file name, the target's suffix, then "." and the extension. An input file name
// without "." gives the input path plus the suffix.
std::string OutputPathFor(std::string_view inputPath, std::string_view targetProjection);

// Whether `path` lies inside /dev or /proc (also through a link to there), but for
// /dev/shm, whose files are files.
bool IsSystemFolderPath(std::string_view path);

// Whether `inputPath` is a stream rather than a file to put an output beside: the
// standard input by any of its names, or a name inside /dev or /proc (also through a
// link to there) but for /dev/shm, whose files are files. No output name is derived from such an
// input.
bool IsStreamInput(std::string_view inputPath);

// The output of a job's settings: OutputPathFor its input and target, with the
// extension "kml" or "geojson" for those formats, in place of the input's; the file name
// alone in `outputDir` when the settings name one. Empty for a stream input and for an
// output folder inside /dev or /proc.
std::string OutputPathOf(const JobSettings& settings);

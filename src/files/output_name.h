#pragma once
// The name of an output file, derived from the input's name and the target's suffix.

#include <string>
#include <string_view>

namespace tanjova {

// The extension of the path's file name: the text after the last "." of its last
// component, with blanks and tabs right after that "." dropped; empty when the file
// name has no ".". Dots in folder names never count.
std::string FileExtensionOf(std::string_view path);

// The output file beside the input: the input path without the extension of its
// file name, the target's suffix (such as "-cas"), then "." and the extension. An input
// file name without "." gives the input path plus the suffix.
std::string OutputPathFor(std::string_view inputPath, std::string_view suffix);

// Whether `path` lies inside /dev or /proc (also through a link to there), but for
// /dev/shm, whose files are files.
bool IsSystemFolderPath(std::string_view path);

// Whether `inputPath` is a stream rather than a file to put an output beside: the
// standard input by any of its names, or a name inside /dev or /proc (also through a
// link to there) but for /dev/shm, whose files are files. No output name is derived from such an
// input.
bool IsStreamInput(std::string_view inputPath);

// OutputPathFor the input and the suffix, with `extension` (when not empty) in place of
// the input's; the file name alone in `outputDir` when it is not empty. Empty for a
// stream input and for an output folder inside /dev or /proc.
std::string DerivedOutputPath(std::string_view inputPath, std::string_view suffix,
                              std::string_view extension, const std::string& outputDir);

}  // namespace tanjova

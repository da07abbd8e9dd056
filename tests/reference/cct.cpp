/*
 * Runs the cct program as a child process over whole files of points and reads its answers back.
 * FindCct locates the program, and CctVersion reads the first line of its --version output. RunCct
 * writes the rows to a temporary file, with each row's index in the fourth column, then spawns cct
 * with the operation tokens. It parses each output line and stores it at the index that line
 * carries. TempFile owns every scratch file and unlinks it on destruction, so all of them are gone
 * when the calling function returns.
 */
#include "cct.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

extern char** environ;

namespace reference {

namespace {

bool IsExecutable(const std::string& path) {
  struct stat st;
  // Requires a regular file that this process may execute, so a directory with its execute bit set
  // is rejected.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A file in $TMPDIR (or /tmp) that is removed when this object goes away.
class TempFile {
 public:
  explicit TempFile(const char* stem) {
    const char* dir = std::getenv("TMPDIR");
    // mkstemp rewrites the trailing XXXXXX in place, which is why the string's own writable buffer
    // is passed.
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/tanjova-" + stem + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    // On failure path_ stays empty, and callers test path().empty(). The descriptor is closed but
    // the file stays, so cct can open it by name.
    if (fd >= 0) {
      close(fd);
      path_ = pattern;
    }
  }
  ~TempFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  // Copying is deleted so that two objects never unlink the same path.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Shortest text that reads back as the same double.
void AppendNumber(std::string& out, double v) {
  char buf[64];
  // to_chars with no format gives the shortest round-trip text, and 64 bytes hold any double.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Runs argv[0] (a path or a name looked up on PATH) with stdout and stderr to files;
// returns the exit status, or -1 when it could not be started.
int Spawn(const std::vector<std::string>& args, const std::string& stdoutPath,
          const std::string& stderrPath) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Spawn opens its output files without O_CREAT, so they must already exist; TempFile's mkstemp
  // guarantees that.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_TRUNC, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // Retries only when a signal interrupted the wait.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child killed by a signal also gives -1, the same as a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The trailing '\r' is dropped so that CRLF lines still parse.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Four whitespace-separated numbers, or false.
bool ParseRow(std::string_view line, Row& row) {
  size_t n = 0;
  line = Trim(line);
  // Stops after four fields; any remaining text leaves line non-empty, so "1 2 3 4 5" is rejected.
  while (!line.empty() && n < 4) {
    size_t end = line.find_first_of(" \t");
    if (end == std::string_view::npos) end = line.size();
    const std::string_view field = line.substr(0, end);
    const auto r = std::from_chars(field.data(), field.data() + field.size(), row[n]);
    // The whole field must be consumed: "1.5x" fails, as does a comment line starting with '#'.
    if (r.ec != std::errc() || r.ptr != field.data() + field.size()) return false;
    ++n;
    line = Trim(line.substr(end));
  }
  return n == 4 && line.empty();
}

}  // namespace

std::string FindCct() {
  if (const char* env = std::getenv("TANJOVA_CCT"); env && *env) {
    // A set but unusable $TANJOVA_CCT gives empty without falling back to PATH.
    return IsExecutable(env) ? std::string(env) : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty PATH entry means the current directory, so "/usr/bin::" also tries "./cct".
    const std::string candidate = std::string(dir.empty() ? "." : dir) + "/cct";
    if (IsExecutable(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

std::string CctVersion(const std::string& cct) {
  TempFile out("cct-version"), err("cct-version-err");
  if (out.path().empty() || err.path().empty()) return {};
  if (Spawn({cct, "--version"}, out.path(), err.path()) != 0) return {};
  std::string text = ReadAll(out.path());
  // With no newline, find returns npos and substr keeps the whole text.
  text = std::string(Trim(text.substr(0, text.find('\n'))));
  return text;
}

CctOutput RunCct(const std::string& cct, const std::vector<std::string>& operation,
                 const std::vector<Row>& rows) {
  CctOutput result;
  TempFile in("cct-in"), out("cct-out"), log("cct-log");
  if (in.path().empty() || out.path().empty() || log.path().empty()) {
    result.error = "cannot create temporary files for cct";
    return result;
  }
  {
    std::string text;
    text.reserve(rows.size() * 80);
    for (size_t i = 0; i < rows.size(); ++i) {
      for (int c = 0; c < 3; ++c) {
        AppendNumber(text, rows[i][c]);
        text += ' ';
      }
      // Row 2 becomes "x y z 2", and that index comes back in column four of cct's output.
      AppendNumber(text, static_cast<double>(i));  // the index rides in the time column
      text += '\n';
    }
    std::ofstream f(in.path(), std::ios::binary);
    f << text;
    // flush reports a failed write before cct is ever started.
    if (!f.flush()) {
      result.error = "cannot write " + in.path();
      return result;
    }
  }

  // 12 decimals: 1e-12 degree is 0.1 micrometre on the ground.
  std::vector<std::string> args = {cct, "-d", "12", "-o", out.path()};
  args.insert(args.end(), operation.begin(), operation.end());
  args.push_back(in.path());
  // Both streams go to the log; the results come only from the -o file.
  const int status = Spawn(args, log.path(), log.path());
  if (status != 0) {
    std::string command;
    for (const std::string& a : operation) command += (command.empty() ? "" : " ") + a;
    result.error = "cct " + command + " failed (status " + std::to_string(status) +
                   "): " + std::string(Trim(ReadAll(log.path())));
    return result;
  }

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Pre-filled with NaN, so any row cct never reports stays NaN.
  result.rows.assign(rows.size(), Row{nan, nan, nan, nan});
  const std::string text = ReadAll(out.path());
  size_t parsed = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    // cct reports a point it cannot transform as a comment naming the record;
    // that point stays NaN.
    Row row;
    if (!ParseRow(line, row)) continue;
    const double index = row[3];
    // Rejects NaN (the negated comparison), negatives, out-of-range and fractional indices. A
    // later line with the same index replaces the earlier one.
    if (!(index >= 0) || index >= static_cast<double>(rows.size()) || index != std::floor(index)) {
      continue;
    }
    result.rows[static_cast<size_t>(index)] = row;
    ++parsed;
  }
  // Partial output is not an error, and an empty input never sets one.
  if (parsed == 0 && !rows.empty()) {
    result.error = "cct produced no readable output: " + std::string(Trim(ReadAll(log.path())));
  }
  return result;
}

}  // namespace reference

#pragma once

#include <functional>
#include <string>
#include <string_view>

// Path texts: separators made uniform, file names taken apart, and paths
// below the platform's persistent data folder. Stateless apart from the
// folder source; any thread.
class PathHelper {
 public:
  // The application identifier: the name of the client's own folder below
  // the persistent data folder, which holds "Log.txt" and the local archive.
  static constexpr const char* kApplicationIdentifier = "com.quill.idle";

  static constexpr char AltDirectorySeparatorChar = '/';
  static constexpr char DirectorySeparatorChar = '\\';
  static constexpr char PathSeparator = ';';
  static constexpr char VolumeSeparatorChar = ':';
  static constexpr char ExtensionSeparatorChar = '.';
  static constexpr std::string_view NewLine = "\n";

  // Every '\' turned into '/'.
  [[nodiscard]] static std::string NormalizePath(std::string_view path);
  // The part after the last '/' (after normalising); empty for "a/".
  [[nodiscard]] static std::string GetFileName(std::string_view path);
  // GetFileName cut before its last '.'.
  [[nodiscard]] static std::string GetFileNameWithoutExt(std::string_view path);

  // A folder below the persistent data folder, ending in "/": "raw" and
  // "raw/" give the same path. An empty relativePath gives the persistent
  // folder as the platform gives it; a rooted one stands alone. Empty while
  // no persistent folder is known, so that nothing is ever written below
  // whatever folder the process happens to run in.
  [[nodiscard]] static std::string GetPathFromPersistentPath(std::string_view relativePath);
  [[nodiscard]] static std::string GetPathFromPersistentPath(std::string_view persistentFolder,
                                                             std::string_view relativePath);
  // Where the one-argument form finds the persistent data folder.
  static void SetPersistentFolderSource(std::function<std::string()> source);
  [[nodiscard]] static bool HasPersistentFolderSource();
  // The folder the source gives; empty without a source.
  [[nodiscard]] static std::string PersistentDataPath();
};

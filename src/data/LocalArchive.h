#pragma once

#include <string>
#include <string_view>

// Small text files of the client's own, kept in a folder named after the
// application identifier inside the writable data folder and scrambled with
// the table-file scrambler, so that they are not plain text on the device
// (this hides, it does not protect). Holds the pending-purchase record. File
// errors are logged and never reach the caller. All static; main thread only.
class LocalArchive {
 public:
  // PathHelper::kApplicationIdentifier unless a test sets another, so the
  // archive shares its root with the resource cache's "Log.txt".
  static void SetApplicationIdentifier(std::string identifier);
  [[nodiscard]] static std::string UniqueApplicationPath();

  // The persistent data folder, the identifier and a final "/"; empty while
  // no persistent folder is known, when nothing is read or written.
  [[nodiscard]] static std::string PersistentDataPathRoot();
  [[nodiscard]] static std::string GetPersistentDataPath(std::string_view relativePath);
  static void CreatePersistentPath();

  // Replaces the file with the scrambled text; an empty text writes nothing
  // and leaves an earlier file as it was. False when the file could not be
  // written (the earlier one then stays).
  static bool Write(std::string_view fileName, std::string_view text);
  // The text of the file; empty when it is missing (not logged) or unreadable.
  [[nodiscard]] static std::string Read(std::string_view fileName);
  static void DeleteFile(std::string_view fileName);
};

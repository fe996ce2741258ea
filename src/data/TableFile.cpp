/*
 * Turns a scrambled table file into lines for the store: LoadIntoStore reads the bytes,
 * DecodeLines undoes the XOR before looking for line breaks, and TableName gives the name they are
 * loaded under.
 */
#include "data/TableFile.h"

#include <fstream>
#include <sstream>

#include "app/Debuger.h"
#include "app/Encrypter.h"
#include "data/DataManager.h"

namespace TableFile {

std::vector<std::string> DecodeLines(std::string bytes, std::string_view key) {
  Encrypter::EncodeXor(bytes, key);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    std::size_t lineEnd = end;
    // An empty line has no byte of its own to test: the one before it is the previous line's break
    // or lies before the buffer.
    if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
    lines.push_back(bytes.substr(start, lineEnd - start));
    start = end + 1;
  }
  return lines;
}

std::string TableName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

bool LoadIntoStore(const std::string& path, std::string_view key) {
  // Binary mode stops line-end translation, which would alter scrambled bytes before the XOR.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Debuger::LogError("表格文件无法读取：" + path);
    return false;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  DataManager::FillCsvData(TableName(path), DecodeLines(bytes.str(), key));
  return true;
}

}  // namespace TableFile

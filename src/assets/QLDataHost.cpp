/*
 * Stores the base URL alike with or without a trailing slash.
 */
#include "assets/QLDataHost.h"

#include "app/Debuger.h"

void QLDataHost::SetUrl(std::string_view url) {
  if (!url.empty() && url.back() == '/') url.remove_suffix(1);
  Url = std::string(url);
  Debuger::Log("资源地址 " + Url);
}

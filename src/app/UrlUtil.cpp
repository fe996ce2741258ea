/*
 * Joins two path parts; an empty url1 still gives a leading slash: "/a".
 */
#include "app/UrlUtil.h"

std::string UrlUtil::Combine(std::string_view url1, std::string_view url2) {
  std::string out(url1);
  if (out.empty() || out.back() != '/') out += '/';
  if (!url2.empty() && url2.front() == '/') url2.remove_prefix(1);
  out += url2;
  return out;
}

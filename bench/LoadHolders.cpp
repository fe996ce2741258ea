/*
 * Opens loopback connections one after another, sends on each without waiting, then prints how
 * many it holds. It blocks on stdin afterwards, so the other end of that pipe decides how long the
 * sockets live. A failed socket or connect only ends the opening early; the count tells.
 */
#include "LoadHolders.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {
namespace {

// Text with no leading number gives 0, and parsing stops at the first other character: "12x" gives
// 12.
int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

int RunHoldersChild(const std::vector<std::string_view>& arguments) {
  if (arguments.size() != 4) {
    std::fprintf(stderr, "holders: PORT COUNT HEAD BODY\n");
    return 2;
  }
  const int port = Number(arguments[0]);
  const int count = Number(arguments[1]);
  const std::string head(arguments[2]);
  const std::string body(static_cast<std::size_t>(Number(arguments[3])), 'b');
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::vector<int> held;
  held.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) break;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      break;
    }
    // MSG_DONTWAIT keeps a peer that does not read from stalling the loop; MSG_NOSIGNAL keeps a
    // closed one from raising SIGPIPE.
    if (!head.empty()) static_cast<void>(::send(fd, head.data(), head.size(), MSG_NOSIGNAL | MSG_DONTWAIT));
    if (!body.empty()) static_cast<void>(::send(fd, body.data(), body.size(), MSG_NOSIGNAL | MSG_DONTWAIT));
    held.push_back(fd);
  }
  std::printf("held %zu\n", held.size());
  // A piped stdout is buffered, so without the flush the line would wait until exit.
  std::fflush(stdout);
  char ignored[64];
  while (::read(STDIN_FILENO, ignored, sizeof ignored) > 0) {
  }
  for (const int fd : held) ::close(fd);
  return 0;
}

}  // namespace bench

/*
 * Creates a TCP socket and binds it to port 0 on loopback, so the kernel picks a free port. It
 * reads that port back with getsockname and keeps the socket open, without listening, until
 * destruction.
 */
#include "dichte_poort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

TDichtePoort::TDichtePoort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in adres{};
  adres.sin_family = AF_INET;
  adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t lengte = sizeof adres;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&adres), &lengte) != 0) {
    // The socket is closed here because the destructor never runs when the constructor throws.
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  poort_ = ntohs(adres.sin_port);
}

TDichtePoort::~TDichtePoort() { ::close(fd_); }

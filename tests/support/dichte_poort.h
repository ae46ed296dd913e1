// A port on 127.0.0.1 that is bound but not listening, held for the object's lifetime:
// every connection to it is refused at once, and no other test can take it meanwhile (a port
// that was merely free a moment ago may be listening again by the time it is used).
#pragma once

class TDichtePoort {
 public:
  TDichtePoort();
  ~TDichtePoort();
  TDichtePoort(const TDichtePoort&) = delete;
  TDichtePoort& operator=(const TDichtePoort&) = delete;

  int Poort() const { return poort_; }

 private:
  int fd_;
  int poort_ = 0;
};

// The lifecycle event a lifecycle entry builds from its message.
#ifndef VEDROLUX_PLATFORM_SYSTEMEVENT_H
#define VEDROLUX_PLATFORM_SYSTEMEVENT_H

#include <stdint.h>

// Holds the message's second word, the address of its bytes from offset 12
// and its third word. It owns nothing; the message outlives it.
class SystemEvent {
  public:
    explicit SystemEvent(const void* message);

    int32_t Event() const { return event_; }
    const void* Data() const { return data_; }
    int32_t Sender() const { return sender_; }

  private:
    int32_t event_;
    const void* data_;
    int32_t sender_;
};

#endif

// A lifecycle event as the object receives it: the kind, the sender and the
// payload of the system's message.
#include "platform/SystemEvent.h"

#include "host/Message.h"

SystemEvent::SystemEvent(const void* message) {
    host::MessageReader reader(message);
    event_ = reader.Kind();
    sender_ = reader.Sender();
    data_ = static_cast<const uint8_t*>(message) + 12;
}

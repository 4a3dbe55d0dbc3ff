// The frame handler.
#include "object/Vedrolux.h"

void Vedrolux::NotifyImage(const NotifyEvent& event) {
    if (running == 0) return;
    observer[event.observerIndex]->SendReady(READY_ON, event.senderId);
}

// One object's share of the run's outcomes: what the system saw that
// object do, for the figures --objects gives of each.
#ifndef VEDROLUX_FOLLOW_OUTCOMESOF_H
#define VEDROLUX_FOLLOW_OUTCOMESOF_H

#include "follow/ObjectOutcomes.h"
#include "platform/Types.h"

namespace follow {

// Narrows ObjectOutcomes to one object: each callback compares the id and hands only matching
// events to the base class, which does the counting. Another object's notification therefore
// cannot reset the error counts of this one.
class OutcomesOf : public ObjectOutcomes {
  public:
    explicit OutcomesOf(ObjectId object) : object_(object) {}
    ObjectId Object() const { return object_; }

    void NotificationTaken(ObjectId object) override {
        // The base is named explicitly; an unqualified call would be virtual and come back to this
        // override without end. The same holds for the other callbacks.
        if (object == object_) ObjectOutcomes::NotificationTaken(object);
    }
    void NotificationDone(ObjectId object, bool answered) override {
        if (object == object_) ObjectOutcomes::NotificationDone(object, answered);
    }
    void FileOpened(ObjectId object, const char* path, bool opened) override {
        if (object == object_) ObjectOutcomes::FileOpened(object, path, opened);
    }
    void FileClosed(ObjectId object, const char* path, bool written) override {
        if (object == object_) ObjectOutcomes::FileClosed(object, path, written);
    }
    void Logged(ObjectId object, int level, const char* text, bool inNotification) override {
        if (object == object_) ObjectOutcomes::Logged(object, level, text, inNotification);
    }

  private:
    // Set once by the constructor, so the counts belong to one object throughout.
    ObjectId object_;
};

}  // namespace follow

#endif

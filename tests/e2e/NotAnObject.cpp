// A module that is no object: it defines a function and no OBJECT_IMAGE.
extern "C" int NotAnObject() { return 1; }

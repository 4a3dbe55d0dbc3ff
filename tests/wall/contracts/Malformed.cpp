// A probe whose contract line lacks its text.
//| type | OStatus | an integer
//| function | SysLog

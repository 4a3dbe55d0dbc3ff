// A probe that states one name twice.
//| function | SysLog | printf-like
//| type | OStatus | an integer
//| function | SysLog | printf-like again

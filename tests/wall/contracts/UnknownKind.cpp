// A probe whose second contract line has a kind not known.
//| function | SysLog | printf-like
//| klass | OObject | the base

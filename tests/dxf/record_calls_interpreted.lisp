;;; record_calls.lisp with SBCL's interpreter instead of its compiler: a
;;; drawing script of a large program is one function of tens of thousands
;;; of forms, which the compiler takes minutes and gigabytes over, and the
;;; interpreter reads and runs at once. The reader is the same.
;;; Usage: sbcl --script record_calls_interpreted.lisp DIR RECORD_CALLS_LISP
(setf sb-ext:*evaluator-mode* :interpret)
(load (third sb-ext:*posix-argv*))

;;; Loads drawing scripts as a Lisp reader sees them, with stand-ins for the
;;; two AutoLISP functions they call. Every call of command and setvar is
;;; recorded; the script's own (command (v)) calls v, whose calls are
;;; recorded first, then the outer call with v's value.
;;; Usage: sbcl --script record_calls.lisp DIR
;;; DIR/scripts.txt names one script a line; each gets DIR/NAME.calls: the
;;; outcome of the load, whether v is defined, then one call a line.

(defvar *calls* nil)
(defun command (&rest arguments) (push (cons 'command arguments) *calls*) nil)
(defun setvar (&rest arguments) (push (cons 'setvar arguments) *calls*) nil)

(defun one-line (text)
  (substitute #\Space #\Newline text))

(let ((dir (second sb-ext:*posix-argv*)))
  (with-open-file (names (concatenate 'string dir "/scripts.txt"))
    (loop for name = (read-line names nil) while name do
      (setf *calls* nil)
      (fmakunbound 'v)
      (let ((outcome
              (handler-case
                  (handler-bind ((warning #'muffle-warning))
                    (load (concatenate 'string dir "/" name))
                    "loaded")
                (error (e) (one-line (format nil "error: ~a" e))))))
        (with-open-file (out (concatenate 'string dir "/" name ".calls")
                             :direction :output :if-exists :supersede)
          (format out "~a~%v defined: ~a~%" outcome (if (fboundp 'v) "yes" "no"))
          (let ((*print-pretty* nil))
            (dolist (call (reverse *calls*))
              (prin1 call out)
              (terpri out))))))))

# Sourced by scripts/test: a private CUPS daemon with one PDF printer queue (cups-pdf), its
# configuration, spool, logs and output in a scratch folder, so that the print-queue test sends a
# real job through the system's printing path.
#
#   start_print_queue <folder>   starts the daemon; on success exports QV_PRINT_QUEUE_SERVER (its
#                                socket), QV_PRINT_QUEUE (the queue) and QV_PRINT_QUEUE_OUT (where
#                                the PDFs land); otherwise exports QV_PRINT_QUEUE_SKIP with the
#                                reason. CUPS_SERVER itself is left alone: the other window tests
#                                keep running without a printer, and the print-queue test hands the
#                                socket to the process it prints from.
#   stop_print_queue             stops the daemon by its process id and removes the queue's
#                                cups-pdf configuration.
#
# cups-pdf reads its configuration from /etc/cups only (cups-pdf-<queue>.conf for a queue whose
# device is cups-pdf:/<queue>) and must run as root, so the queue exists only when the tests run
# as root, as they do in CI. The configuration file carries the queue's unique name and is removed
# on stop.

qv_cups_pid=""
qv_cups_pdf_conf=""

qv_print_queue_skip() {
  export QV_PRINT_QUEUE_SKIP="$1"
  unset QV_PRINT_QUEUE QV_PRINT_QUEUE_OUT QV_PRINT_QUEUE_SERVER
  echo "print queue: not started: $1" >&2
}

start_print_queue() {
  local dir="$1"
  if [ "$(id -u)" -ne 0 ]; then
    qv_print_queue_skip "the cups-pdf backend runs only under a root CUPS daemon"
    return 0
  fi
  local cupsd lpadmin
  cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
  lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
  if [ ! -x "$cupsd" ] || [ ! -x "$lpadmin" ] || [ ! -x /usr/lib/cups/backend/cups-pdf ] ||
     [ ! -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]; then
    qv_print_queue_skip "cups or printer-driver-cups-pdf is not installed"
    return 0
  fi

  local queue="QuilvaneTest$$"
  # Filters run as lp: they must reach the queue's files through the scratch folders.
  if ! { mkdir -p "$dir"/{conf,spool,cache,state,log,tmp,out,pdfspool} && chmod 755 "$dir" &&
         chown root:lp "$dir/tmp" && chmod 1770 "$dir/tmp" && chmod 1777 "$dir/out"; }; then
    qv_print_queue_skip "the scratch folders of the daemon could not be made"
    return 0
  fi
  cat >"$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap /dev/null
User lp
Group lp
SystemGroup root
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
  # Foreground daemon (no systemd, no fork), stopped by its process id.
  "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  qv_cups_pid=$!
  local i
  for i in $(seq 1 50); do
    [ -S "$dir/cups.sock" ] && break
    kill -0 "$qv_cups_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$dir/cups.sock" ]; then
    qv_print_queue_skip "cupsd did not start: $(tail -n 3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"
    stop_print_queue
    return 0
  fi

  qv_cups_pdf_conf="/etc/cups/cups-pdf-$queue.conf"
  if ! printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\nUserUMask 0022\n' \
         "$dir/out" "$dir/out" "$dir/pdfspool" "$dir/log" >"$qv_cups_pdf_conf" 2>/dev/null; then
    qv_print_queue_skip "cannot write $qv_cups_pdf_conf"
    stop_print_queue
    return 0
  fi
  if ! CUPS_SERVER="$dir/cups.sock" "$lpadmin" -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
         -o printer-error-policy=abort-job >"$dir/log/lpadmin.out" 2>&1 ||
     ! CUPS_SERVER="$dir/cups.sock" "$lpadmin" -d "$queue" >>"$dir/log/lpadmin.out" 2>&1; then
    qv_print_queue_skip "lpadmin could not add the PDF queue: $(tr '\n' ' ' <"$dir/log/lpadmin.out")"
    stop_print_queue
    return 0
  fi
  export QV_PRINT_QUEUE="$queue" QV_PRINT_QUEUE_OUT="$dir/out" QV_PRINT_QUEUE_SERVER="$dir/cups.sock"
  unset QV_PRINT_QUEUE_SKIP
  echo "print queue: $queue on $QV_PRINT_QUEUE_SERVER (cupsd $qv_cups_pid)"
}

stop_print_queue() {
  if [ -n "$qv_cups_pid" ]; then
    kill "$qv_cups_pid" 2>/dev/null || true
    wait "$qv_cups_pid" 2>/dev/null || true
    qv_cups_pid=""
  fi
  if [ -n "$qv_cups_pdf_conf" ]; then
    rm -f "$qv_cups_pdf_conf"
    qv_cups_pdf_conf=""
  fi
}

# orvalt_self_signed_certificate(<target> <certificate> <key>)
# Makes, once, a self-signed certificate for 127.0.0.1, ::1 and localhost with its private key
# (PEM files), and a target that stands for them. Neither file is ever part of the source tree.
find_program(ORVALT_OPENSSL openssl REQUIRED)

function(orvalt_self_signed_certificate target certificate key)
  add_custom_command(
    OUTPUT ${certificate} ${key}
    COMMAND ${ORVALT_OPENSSL} req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
            -days 3650 -subj /CN=127.0.0.1
            -addext subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost
            -keyout ${key} -out ${certificate}
    COMMENT "Making the self-signed certificate ${certificate}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${certificate} ${key})
endfunction()

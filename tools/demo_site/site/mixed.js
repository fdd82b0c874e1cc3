document.getElementById("insecureScript").textContent = "The script over plain http ran.";
